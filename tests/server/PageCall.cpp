/*
 * Turns request parameters into checked values and builds the replies that handlers return. The
 * readers throw BadRequest, so a handler can use their results without testing them, and the
 * refusal builders add their reason to a reply made by the plain ones.
 */
#include "PageCall.h"

namespace gameserver {

int PageCall::intParam(const std::string& key, int min, int max) const {
    auto text = m_params.get(key);
    if (!text) throw BadRequest("missing parameter \"" + key + "\"");
    auto value = FormParams::toInteger(*text);
    if (!value) throw BadRequest("parameter \"" + key + "\" is not an integer");
    // Both bounds are allowed, and the test precedes the cast, so the cast to int cannot change
    // the value.
    if (*value < min || *value > max) {
        throw BadRequest("parameter \"" + key + "\" is out of range");
    }
    return static_cast<int>(*value);
}

std::string PageCall::textParam(const std::string& key) const {
    auto text = m_params.get(key);
    if (!text) throw BadRequest("missing parameter \"" + key + "\"");
    return *text;
}

PageReply PageCall::returning(int code) {
    PageReply reply;
    Json::Value element(Json::objectValue);
    element["return"] = code;
    reply.body = Json::Value(Json::arrayValue);
    // The body is an array of one object, so a handler adds further fields through body[0].
    reply.body.append(element);
    return reply;
}

PageReply PageCall::refusedWith(int code, std::string why) {
    PageReply reply = returning(code);
    reply.refusal = std::move(why);
    return reply;
}

PageReply PageCall::withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

PageReply PageCall::withElement(Json::Value element, std::string why) {
    Json::Value body(Json::arrayValue);
    body.append(std::move(element));
    PageReply reply = withBody(std::move(body));
    reply.refusal = std::move(why);
    return reply;
}

PageReply PageCall::forbidden(std::string why) {
    PageReply reply;
    reply.status = 403;
    reply.refusal = std::move(why);
    return reply;
}

}  // namespace gameserver
