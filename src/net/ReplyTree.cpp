#include "net/ReplyTree.h"

#include "engine/network/HttpResponse.h"
#include "net/ServerReply.h"

namespace {

// The offer of the completion running on this thread (completions run on the main thread only).
thread_local ReplyTree::Offer* currentOffer = nullptr;

// The offer of the running completion, when `body` is its body (the same bytes in the same place).
const ReplyTree::Offer* offerOf(std::string_view body) {
    const ReplyTree::Offer* offer = currentOffer;
    if (!offer || body.data() != offer->body().data() || body.size() != offer->body().size()) return nullptr;
    return offer;
}

}  // namespace

ReplyTree::ReplyTree(std::string_view body, Reader reader) : m_log(body) {
    m_parsed = ServerReply::parseText(body, m_root);
    if (m_parsed) m_index = std::make_unique<ReplyIndex>(m_root);
    if (!reader) return;
    // The tree is read and let go here, off the frame.
    m_taken = true;
    const ServerReply reply = ServerReply::adopt(m_parsed, std::move(m_root), std::move(m_index));
    m_reading = reader(reply);
}

std::unique_ptr<engine::PreparedBody> ReplyTree::prepare(const std::string& body) {
    return std::make_unique<ReplyTree>(body);
}

engine::BodyPreparation::Preparer ReplyTree::preparerReading(Reader reader) {
    return [reader](const std::string& body) -> std::unique_ptr<engine::PreparedBody> {
        return std::make_unique<ReplyTree>(body, reader);
    };
}

ReplyTree::Offer::Offer(engine::HttpResponse* response) : m_previous(currentOffer) {
    if (response) {
        m_body = response->body();
        m_tree = dynamic_cast<ReplyTree*>(response->prepared());
    }
    currentOffer = this;
}

ReplyTree::Offer::~Offer() { currentOffer = m_previous; }

const ReplyLogLines* ReplyTree::logLinesFor(std::string_view body) {
    const Offer* offer = offerOf(body);
    return offer && offer->m_tree ? &offer->m_tree->m_log : nullptr;
}

const ReplyReading* ReplyTree::readingFor(std::string_view body) {
    const Offer* offer = offerOf(body);
    return offer && offer->m_tree ? offer->m_tree->m_reading.get() : nullptr;
}

bool ReplyTree::take(std::string_view body, Json::Value& out, bool& parsed, std::unique_ptr<ReplyIndex>* index) {
    const Offer* offer = offerOf(body);
    if (!offer || !offer->m_tree || offer->m_tree->m_taken) return false;
    ReplyTree& tree = *offer->m_tree;
    tree.m_taken = true;
    parsed = tree.m_parsed;
    out = std::move(tree.m_root);
    if (index) *index = std::move(tree.m_index);
    return true;
}
