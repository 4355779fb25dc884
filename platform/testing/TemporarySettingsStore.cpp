/*
 * Points the shared settings store at a file in the object's own folder, and closes it before that
 * folder is removed.
 */
#include "testing/TemporarySettingsStore.h"

namespace engine::testkit {

TemporarySettingsStore::TemporarySettingsStore() : m_path(m_folder.file("settings.db")) {
    store().open(m_path);
}

TemporarySettingsStore::~TemporarySettingsStore() { store().close(); }

void TemporarySettingsStore::reopen() {
    store().close();
    store().open(m_path);
}

}  // namespace engine::testkit
