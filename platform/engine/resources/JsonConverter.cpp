/*
 * Parses JSON text with cJSON and walks the parser's tree recursively to build engine containers.
 * The public entries share one parsing step, which also checks for text after the value, so they
 * refuse the same malformed input. The tree is owned by a smart pointer throughout and is freed
 * when the entry returns, unless the caller asked for the tree itself.
 */
#include "engine/resources/JsonConverter.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Array.h"
#include "engine/base/BoolObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/DoubleObject.h"
#include "engine/base/IntegerObject.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"

namespace engine {

namespace {

struct JsonDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

Ref* convert(const cJSON* item);

// The range is tested before the cast because converting a double outside the int range is
// undefined. So 7.0 becomes an IntegerObject, while 2147483648 and 2.5 become DoubleObjects.
Ref* convertNumber(double d) {
    // cJSON gives every number as a double; whole values in the int range stay integers.
    if (std::isfinite(d) && d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0)
        return IntegerObject::create(static_cast<int>(d));
    return DoubleObject::create(d);
}

Ref* convert(const cJSON* item) {
    if (cJSON_IsObject(item)) {
        Dictionary* dict = Dictionary::create();
        for (const cJSON* child = item->child; child; child = child->next) {
            if (!child->string) continue;
            if (Ref* value = convert(child)) dict->setObject(value, child->string);
        }
        return dict;
    }
    if (cJSON_IsArray(item)) {
        Array* array = Array::create();
        // A null element is dropped, not kept as a gap: [1,null,2] gives two elements, and the 2
        // moves to index 1.
        for (const cJSON* child = item->child; child; child = child->next)
            if (Ref* value = convert(child)) array->addObject(value);
        return array;
    }
    if (cJSON_IsString(item)) return StringObject::create(item->valuestring ? item->valuestring : "");
    if (cJSON_IsNumber(item)) return convertNumber(item->valuedouble);
    if (cJSON_IsBool(item)) return BoolObject::create(cJSON_IsTrue(item));
    return nullptr;
}

JsonPtr parse(std::string_view text, bool quiet = false) {
    const char* end = nullptr;
    JsonPtr root(cJSON_ParseWithLengthOpts(text.data(), text.size(), &end, false));
    // After success `end` stands just past the value, after a syntax error where the parser
    // stopped; if it was never set, the offset is 0.
    std::size_t offset = end && end >= text.data() ? static_cast<std::size_t>(end - text.data()) : 0;
    // The parser takes a zero byte for white space; JSON text holds none.
    if (root) {
        if (const void* zero = std::memchr(text.data(), 0, offset)) {
            root.reset();
            offset = static_cast<std::size_t>(static_cast<const char*>(zero) - text.data());
        }
    }
    if (root) {
        // Whole text only: anything but white space after the value makes it malformed.
        for (std::size_t i = offset; i < text.size(); ++i) {
            // The cast matters: as plain signed chars, bytes from 0x80 up would be negative and
            // pass as white space. For "{} x" the value ends at offset 2 and the x is reported at
            // byte 3.
            if (static_cast<unsigned char>(text[i]) > 32) {
                root.reset();
                offset = i;
                break;
            }
        }
    }
    if (!root && !quiet)
        log("JsonConverter: malformed JSON text (%zu bytes, error near byte %zu)", text.size(), offset);
    return root;
}

}  // namespace

Dictionary* JsonConverter::dictionaryFromText(std::string_view text) {
    Tree root = objectTreeFromText(text);
    // The cast holds because objectTreeFromText lets only JSON objects through, and convert turns
    // those into a Dictionary.
    return root ? static_cast<Dictionary*>(convert(root.get())) : nullptr;
}

void JsonConverter::TreeDeleter::operator()(cJSON* tree) const { cJSON_Delete(tree); }

JsonConverter::Tree JsonConverter::objectTreeFromText(std::string_view text, bool quiet) {
    JsonPtr root = parse(text, quiet);
    if (!root) return nullptr;
    if (!cJSON_IsObject(root.get())) {
        if (!quiet) log("JsonConverter: JSON text is not an object");
        return nullptr;
    }
    // Ownership moves from one pointer type to the other; both deleters call cJSON_Delete.
    return Tree(root.release());
}

Ref* JsonConverter::objectFromText(std::string_view text) {
    JsonPtr root = parse(text);
    return root ? convert(root.get()) : nullptr;
}

}  // namespace engine
