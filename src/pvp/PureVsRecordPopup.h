#pragma once

#include "pvp/VsRecordPopup.h"

// The pure arena's own edition of the defence record: the arena list of VsRecordPopup with the
// title "globalstr832", whatever the town or the guild mode. No screen opens it.
class PureVsRecordPopup : public VsRecordPopup {
public:
    static PureVsRecordPopup* create();
    PureVsRecordPopup() { pureEdition = true; }
};
