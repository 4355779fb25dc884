#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <json/reader.h>
#include <json/writer.h>

// A reply's text as a tree to edit (the parse is expected to succeed), and a tree as one line.
namespace json_text {

inline Json::Value parsed(const std::string& text) {
    Json::Value root;
    std::istringstream in(text);
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    return root;
}

inline std::string written(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace json_text
