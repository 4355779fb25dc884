#include "net/ReplyTree.h"

#include "engine/network/HttpResponse.h"
#include "net/ServerReply.h"

namespace {

// The offer of the completion running on this thread (completions run on the main thread only).
thread_local ReplyTree::Offer* currentOffer = nullptr;

}  // namespace

std::unique_ptr<engine::PreparedBody> ReplyTree::prepare(const std::string& body) {
    auto tree = std::make_unique<ReplyTree>();
    tree->m_parsed = ServerReply::parseText(body, tree->m_root);
    return tree;
}

ReplyTree::Offer::Offer(engine::HttpResponse* response) : m_previous(currentOffer) {
    if (response) {
        m_body = response->body();
        m_tree = dynamic_cast<ReplyTree*>(response->prepared());
    }
    currentOffer = this;
}

ReplyTree::Offer::~Offer() { currentOffer = m_previous; }

bool ReplyTree::take(std::string_view body, Json::Value& out, bool& parsed) {
    const Offer* offer = currentOffer;
    if (!offer || !offer->m_tree || offer->m_tree->m_taken) return false;
    if (body.data() != offer->m_body.data() || body.size() != offer->m_body.size()) return false;
    ReplyTree& tree = *offer->m_tree;
    tree.m_taken = true;
    parsed = tree.m_parsed;
    out = std::move(tree.m_root);
    return true;
}
