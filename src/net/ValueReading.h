#pragma once

#include <memory>
#include <string_view>

#include "engine/base/LogCapture.h"
#include "engine/network/HttpResponse.h"
#include "net/ReplyReading.h"
#include "net/ReplyTree.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

// A reply read into a record of plain values by a reader that touches nothing shared (`read`
// answers false to refuse the reply), with the lines the reading logged, wherever it was read: on
// the HTTP client's thread where the reply was prepared (the request is sent with `reader` as its
// ReplyTree::Reader), or at once by the completion (`readReply`), to the same values and lines.
template <class Values, bool (*read)(const ServerReply& reply, Values& values)>
class ValueReading final : public ReplyReading {
public:
    static std::unique_ptr<ReplyReading> reader(const ServerReply& reply) {
        auto reading = std::make_unique<ValueReading>();
        reading->m_lines.start();
        reading->m_accepted = read(reply, reading->m_values);
        reading->m_lines.stop();
        return reading;
    }

    // ReturnpostApi::readReply for a reply read into a record: the reply logged, then the record
    // taken from the reading made where the reply was prepared, else read now, its lines written
    // in the same place. False, the wait ended as a failure and `values` as the reader left it,
    // when the reply is not status 200 or the reader refuses it.
    static bool readReply(ReturnpostApi& api, engine::HttpResponse* response, Values& values) {
        api.logText(response);
        const bool accepted = ReturnpostApi::replySucceeded(response) && readBody(*response, values);
        if (!accepted) ServerWait::failReply();
        return accepted;
    }

    // The reader's step alone: what it makes of the response's body, taken from the reading made
    // where the body was prepared (its lines written now) or read now.
    static bool readBody(const engine::HttpResponse& response, Values& values) {
        const auto* prepared = dynamic_cast<const ValueReading*>(ReplyTree::readingFor(response.body()));
        if (prepared == nullptr) return read(ServerReply::parse(response.body()), values);
        // Its lines come where they came when the reply was read here.
        prepared->m_lines.writeAll();
        if (prepared->m_accepted) values = prepared->m_values;
        return prepared->m_accepted;
    }

private:
    bool m_accepted = false;
    Values m_values;
    engine::LogCapture m_lines;
};
