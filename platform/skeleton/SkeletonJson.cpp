/*
 * Turns a parsed cJSON tree into a SkeletonData, in an order set by the references between
 * sections: slots name bones, skins name slots, and animations name bones, slots and events, so
 * each must find those already added. The small readers at the top give a fallback for a missing
 * or mistyped value, which spares the section code its own checks. A faulty bone or slot ends the
 * reading with m_error set; later sections at most add a warning and go on.
 */
#include "skeleton/SkeletonJson.h"

#include <algorithm>
#include <cjson/cJSON.h>
#include <cmath>
#include <functional>

#include "skeleton/Skeleton.h"

namespace skeleton {

namespace {

using Json = const cJSON*;

struct Deleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};

// Takes a null object, so look-ups can be chained: a missing section gives null here, and cJSON's
// type tests answer false for null. Keys match by exact case.
Json child(Json o, const char* key) { return o ? cJSON_GetObjectItemCaseSensitive(o, key) : nullptr; }

float number(Json o, const char* key, float fallback) {
    Json v = child(o, key);
    // An infinite value counts as missing too: a number such as 1e999 overflows when parsed and
    // would otherwise spread into whatever is computed from it.
    if (!cJSON_IsNumber(v) || !std::isfinite(v->valuedouble)) return fallback;
    return static_cast<float>(v->valuedouble);
}

int integer(Json o, const char* key, int fallback) {
    Json v = child(o, key);
    if (!cJSON_IsNumber(v)) return fallback;
    double d = v->valuedouble;
    // A cast from outside int's range is undefined, so the range is tested first; written as a
    // negation, the test also turns NaN away. A fraction is cut toward zero: 2.9 gives 2, -2.9
    // gives -2.
    if (!(d > -2147483648.0 && d < 2147483648.0)) return fallback;
    return static_cast<int>(d);
}

std::string text(Json o, const char* key, const std::string& fallback = {}) {
    Json v = child(o, key);
    return cJSON_IsString(v) && v->valuestring ? std::string(v->valuestring) : fallback;
}

// Reads six or eight hex digits, without a leading #, into parts from 0 to 1; six mean full alpha.
// "ff8000" gives 1, 128/255 (about 0.502), 0 and 1. Another length or one wrong digit gives the
// whole fallback, never a half-read colour.
engine::Color4F color(const std::string& hex, engine::Color4F fallback = {}) {
    if (hex.size() != 6 && hex.size() != 8) return fallback;
    auto part = [&](std::size_t i) -> float {
        unsigned v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = hex[k];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else return -1.f;
        }
        return static_cast<float>(v) / 255.f;
    };
    float r = part(0), g = part(2), b = part(4), a = hex.size() == 8 ? part(6) : 1.f;
    if (r < 0 || g < 0 || b < 0 || a < 0) return fallback;
    return {r, g, b, a};
}

// Calls fn(name, entry) for the entries of an array of named objects or of an object keyed by
// name. Entries without a name are passed with an empty one.
void forEachNamed(Json list, const std::function<void(const std::string&, Json)>& fn) {
    if (cJSON_IsArray(list)) {
        for (Json e = list->child; e; e = e->next)
            if (cJSON_IsObject(e)) fn(text(e, "name"), e);
    } else if (cJSON_IsObject(list)) {
        for (Json e = list->child; e; e = e->next)
            if (cJSON_IsObject(e)) fn(e->string ? e->string : "", e);
    }
}

// The curve is the word "stepped", an array of four values, or a number with the rest in "c2" to
// "c4": a lone 0.25 gives 0.25, 0, 1, 1. Anything else, a shorter array included, leaves the Curve
// as constructed.
Curve readCurve(Json key) {
    Curve c;
    Json v = child(key, "curve");
    if (cJSON_IsString(v) && std::string(v->valuestring) == "stepped") {
        c.kind = Curve::Kind::Stepped;
    } else if (cJSON_IsArray(v) && cJSON_GetArraySize(v) >= 4) {
        float p[4];
        int i = 0;
        for (Json e = v->child; e && i < 4; e = e->next, ++i) p[i] = cJSON_IsNumber(e) ? static_cast<float>(e->valuedouble) : 0.f;
        // The first and third values run along time: held within 0 to 1, they keep the curve from
        // turning back, so one time has one value. The other two may overshoot and stay as read.
        c = {Curve::Kind::Bezier, std::clamp(p[0], 0.f, 1.f), p[1], std::clamp(p[2], 0.f, 1.f), p[3]};
    } else if (cJSON_IsNumber(v)) {
        c = {Curve::Kind::Bezier, std::clamp(static_cast<float>(v->valuedouble), 0.f, 1.f), number(key, "c2", 0.f),
             std::clamp(number(key, "c3", 1.f), 0.f, 1.f), number(key, "c4", 1.f)};
    }
    return c;
}

// The latest "time" among the keys of every timeline below the node, whatever its kind.
float latestKey(Json node) {
    // Starting at 0 makes a null node or one without keys give 0. Keys sit at differing depths,
    // hence the recursion: a rotate key at 0.5 and a shear key at 1.2 give 1.2.
    float latest = 0.f;
    for (Json e = node ? node->child : nullptr; e; e = e->next) {
        if (cJSON_IsObject(e)) {
            latest = std::max(latest, number(e, "time", 0.f));
            latest = std::max(latest, latestKey(e));
        } else if (cJSON_IsArray(e)) {
            latest = std::max(latest, latestKey(e));
        }
    }
    return latest;
}

// Stable, so keys of equal time stay in the file's order.
template <typename Key>
void sortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::readText(std::string_view json) {
    m_error.clear();
    m_warnings.clear();
    std::unique_ptr<cJSON, Deleter> root(cJSON_ParseWithLength(json.data(), json.size()));
    if (!root) {
        m_error = "not JSON";
        return nullptr;
    }
    if (!cJSON_IsObject(root.get())) {
        m_error = "not a JSON object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    Json header = child(root.get(), "skeleton");
    data->setHeader(text(header, "spine"), number(header, "width", 0.f) * m_scale,
                    number(header, "height", 0.f) * m_scale);

    // Bones: parents first.
    bool failed = false;
    forEachNamed(child(root.get(), "bones"), [&](const std::string& name, Json b) {
        // forEachNamed can't be stopped from inside, so after a failure the remaining calls return
        // at once, which also keeps the first error text from being replaced.
        if (failed) return;
        if (name.empty() || data->findBone(name) >= 0) {
            m_error = name.empty() ? "a bone has no name" : "bone \"" + name + "\" appears twice";
            failed = true;
            return;
        }
        BoneData bone;
        bone.name = name;
        std::string parent = text(b, "parent");
        if (!parent.empty()) {
            // Only bones already added can be found, so a parent listed after its child, or a bone
            // naming itself, counts as unknown and the file is refused.
            bone.parent = data->findBone(parent);
            if (bone.parent < 0) {
                m_error = "bone \"" + name + "\" has an unknown parent \"" + parent + "\"";
                failed = true;
                return;
            }
        }
        bone.length = number(b, "length", 0.f) * m_scale;
        bone.x = number(b, "x", 0.f) * m_scale;
        bone.y = number(b, "y", 0.f) * m_scale;
        bone.rotation = number(b, "rotation", 0.f);
        bone.scaleX = number(b, "scaleX", 1.f);
        bone.scaleY = number(b, "scaleY", 1.f);
        data->addBone(std::move(bone));
    });
    if (failed) return nullptr;
    if (data->getBones().empty()) {
        m_error = "no bones";
        return nullptr;
    }

    forEachNamed(child(root.get(), "slots"), [&](const std::string& name, Json s) {
        if (failed) return;
        std::string boneName = text(s, "bone");
        int bone = data->findBone(boneName);
        if (name.empty() || bone < 0) {
            m_error = name.empty() ? "a slot has no name" : "slot \"" + name + "\" has an unknown bone \"" + boneName + "\"";
            failed = true;
            return;
        }
        SlotData slot;
        slot.name = name;
        slot.bone = bone;
        slot.attachment = text(s, "attachment");
        slot.color = color(text(s, "color"));
        data->addSlot(std::move(slot));
    });
    if (failed) return nullptr;

    // Returns false only for an unknown type. Vertices that can't be read add a warning but still
    // return true, so the attachment is kept without them.
    auto readAttachment = [&](const std::string& key, Json a, Attachment& out) -> bool {
        std::string type = text(a, "type", "region");
        if (type == "region") out.type = Attachment::Type::Region;
        else if (type == "mesh" || type == "linkedmesh" || type == "skinnedmesh" || type == "weightedmesh") out.type = Attachment::Type::Mesh;
        else if (type == "boundingbox") out.type = Attachment::Type::BoundingBox;
        else if (type == "point") out.type = Attachment::Type::Point;
        else if (type == "path") out.type = Attachment::Type::Path;
        else if (type == "clipping") out.type = Attachment::Type::Clipping;
        else return false;
        out.name = key;
        // The picture goes by "path", else by "name", else by the key in the skin. It must be set
        // before the atlas search below, which uses it.
        out.path = text(a, "path", text(a, "name", key));
        out.x = number(a, "x", 0.f) * m_scale;
        out.y = number(a, "y", 0.f) * m_scale;
        out.rotation = number(a, "rotation", 0.f);
        out.scaleX = number(a, "scaleX", 1.f);
        out.scaleY = number(a, "scaleY", 1.f);
        out.width = number(a, "width", 0.f) * m_scale;
        out.height = number(a, "height", 0.f) * m_scale;
        out.color = color(text(a, "color"));
        if (out.isDrawn() && m_atlas) {
            const Atlas::Region* r = m_atlas->findRegion(out.path);
            out.region = r ? static_cast<int>(r - m_atlas->regions().data()) : Attachment::kNoRegion;
            // The picture's size is used only when the file gives neither side. At scale 0.5 a
            // region of 64 by 32 makes the attachment 32 by 16.
            if (r && out.width <= 0.f && out.height <= 0.f) {
                out.width = static_cast<float>(r->originalWidth) * m_scale;
                out.height = static_cast<float>(r->originalHeight) * m_scale;
            }
        }
        // Comes after the atlas block, since width and height may just have been filled in there.
        out.corners = Skeleton::regionCorners(out);
        out.cornersPlaced = true;
        Json verts = child(a, "vertices");
        if (!cJSON_IsArray(verts)) return true;
        std::vector<float> raw;
        for (Json e = verts->child; e; e = e->next) raw.push_back(cJSON_IsNumber(e) ? static_cast<float>(e->valuedouble) : 0.f);
        // A mesh's vertex count comes from its uvs, two numbers per vertex; other types use
        // "vertexCount" or, without one, assume plain pairs.
        int vertexCount = out.type == Attachment::Type::Mesh ? cJSON_GetArraySize(child(a, "uvs")) / 2
                                                              : integer(a, "vertexCount", static_cast<int>(raw.size() / 2));
        // A plain vertex takes two numbers, a weighted one at least five (a count and one bone's
        // four), so the length tells the forms apart. With 8 uv numbers, 8 vertex numbers are four
        // plain pairs; another length is read as weighted.
        if (static_cast<std::size_t>(vertexCount) * 2 == raw.size()) {
            for (float& v : raw) v *= m_scale;
            out.vertices = std::move(raw);
            return true;
        }
        // Weighted: per vertex a bone count, then that many (bone, x, y, weight).
        std::vector<int> bones;
        std::vector<float> weights;
        std::size_t i = 0;
        bool ok = true;
        for (int v = 0; v < vertexCount && ok; ++v) {
            if (i >= raw.size()) { ok = false; break; }
            int count = static_cast<int>(raw[i++]);
            // Tested before the bones are read, so the inner loop stays inside raw. A count of 2
            // read from the first place leaves i at 1 and needs eight more numbers, nine in all.
            if (count <= 0 || i + static_cast<std::size_t>(count) * 4 > raw.size()) { ok = false; break; }
            bones.push_back(count);
            for (int k = 0; k < count; ++k) {
                int bi = static_cast<int>(raw[i]);
                if (bi < 0 || static_cast<std::size_t>(bi) >= data->getBones().size()) { ok = false; break; }
                // At scale 0.5 the run 1, 3, 10, 20, 1 adds 1 and 3 to bones, and 5, 10 and 1 to
                // weights: the last number is a share, not a length, and isn't scaled.
                bones.push_back(bi);
                weights.push_back(raw[i + 1] * m_scale);
                weights.push_back(raw[i + 2] * m_scale);
                weights.push_back(raw[i + 3]);
                i += 4;
            }
        }
        // Handed over only when every number was used up, so the attachment never gets part of a
        // mesh; leftovers mean the vertex count and the data disagree.
        if (ok && i == raw.size()) {
            out.bones = std::move(bones);
            out.weights = std::move(weights);
        } else {
            m_warnings.push_back("attachment \"" + key + "\" has unreadable vertices");
        }
        return true;
    };

    // attachmentsBySlot maps slot names to objects keyed by attachment name. An entry that can't
    // be used is skipped and the rest of the skin still loads.
    auto readSkin = [&](const std::string& skinName, Json attachmentsBySlot) {
        Skin* skin = nullptr;
        for (Json s = attachmentsBySlot ? attachmentsBySlot->child : nullptr; s; s = s->next) {
            if (!cJSON_IsObject(s) || !s->string) continue;
            int slot = data->findSlot(s->string);
            if (slot < 0) {
                m_warnings.push_back("skin \"" + skinName + "\" names an unknown slot \"" + s->string + "\"");
                continue;
            }
            for (Json a = s->child; a; a = a->next) {
                if (!cJSON_IsObject(a) || !a->string) continue;
                Attachment att;
                if (!readAttachment(a->string, a, att)) {
                    m_warnings.push_back("attachment \"" + std::string(a->string) + "\" has an unknown type");
                    continue;
                }
                // Made at the first good attachment, then reused. The pointer holds because no
                // other skin is added, which could move the list, until this one is done.
                if (!skin) skin = &data->addSkin(skinName);
                skin->add(slot, std::move(att));
            }
        }
        // A skin with no usable attachment is still added, so it can be found by name.
        if (!skin) data->addSkin(skinName);
    };
    // The array form keeps a skin's slots under "attachments"; in the object form the skin's entry
    // is itself the map of slots.
    Json skins = child(root.get(), "skins");
    if (cJSON_IsArray(skins)) {
        for (Json s = skins->child; s; s = s->next)
            if (cJSON_IsObject(s) && !text(s, "name").empty()) readSkin(text(s, "name"), child(s, "attachments"));
    } else if (cJSON_IsObject(skins)) {
        for (Json s = skins->child; s; s = s->next)
            if (cJSON_IsObject(s) && s->string) readSkin(s->string, s);
    }

    forEachNamed(child(root.get(), "events"), [&](const std::string& name, Json e) {
        if (name.empty()) return;
        data->addEvent(EventData{name, integer(e, "int", 0), number(e, "float", 0.f), text(e, "string")});
    });
    // The setup attachments resolve against the default skin; the skeleton looks them up.

    Json animations = child(root.get(), "animations");
    for (Json an = cJSON_IsObject(animations) ? animations->child : nullptr; an; an = an->next) {
        if (!cJSON_IsObject(an) || !an->string) continue;
        Animation anim(an->string, latestKey(an));
        Json bones = child(an, "bones");
        for (Json b = bones ? bones->child : nullptr; b; b = b->next) {
            if (!b->string) continue;
            int bone = data->findBone(b->string);
            if (bone < 0) {
                m_warnings.push_back("animation \"" + anim.getName() + "\" moves an unknown bone \"" + b->string + "\"");
                continue;
            }
            for (Json tl = b->child; tl; tl = tl->next) {
                if (!cJSON_IsArray(tl) || !tl->string) continue;
                std::string kind = tl->string;
                Animation::BoneTimeline timeline;
                timeline.bone = bone;
                if (kind == "rotate") timeline.kind = Animation::BoneTimeline::Kind::Rotate;
                else if (kind == "translate") timeline.kind = Animation::BoneTimeline::Kind::Translate;
                else if (kind == "scale") timeline.kind = Animation::BoneTimeline::Kind::Scale;
                else continue;  // shear and the rest: only their duration counts
                // A missing scale axis means 1 and a missing offset 0: a scale key with only an x
                // of 2 becomes (2, 1), where a y of 0 would flatten the bone.
                float fallback = timeline.kind == Animation::BoneTimeline::Kind::Scale ? 1.f : 0.f;
                float factor = timeline.kind == Animation::BoneTimeline::Kind::Translate ? m_scale : 1.f;
                for (Json k = tl->child; k; k = k->next) {
                    if (!cJSON_IsObject(k)) continue;
                    Animation::BoneKey key;
                    key.time = number(k, "time", 0.f);
                    if (timeline.kind == Animation::BoneTimeline::Kind::Rotate) {
                        // The angle may stand under either key; "angle" wins when both are there.
                        key.a = number(k, "angle", number(k, "value", 0.f));
                    } else {
                        key.a = number(k, "x", fallback) * factor;
                        key.b = number(k, "y", fallback) * factor;
                    }
                    key.curve = readCurve(k);
                    timeline.keys.push_back(key);
                }
                sortKeys(timeline.keys);
                // Timelines without keys are dropped, so each one stored has a first key.
                if (!timeline.keys.empty()) anim.boneTimelines().push_back(std::move(timeline));
            }
        }
        Json slots = child(an, "slots");
        for (Json s = slots ? slots->child : nullptr; s; s = s->next) {
            if (!s->string) continue;
            int slot = data->findSlot(s->string);
            if (slot < 0) {
                m_warnings.push_back("animation \"" + anim.getName() + "\" changes an unknown slot \"" + s->string + "\"");
                continue;
            }
            for (Json tl = s->child; tl; tl = tl->next) {
                if (!cJSON_IsArray(tl) || !tl->string) continue;
                std::string kind = tl->string;
                if (kind == "attachment") {
                    Animation::AttachmentTimeline timeline{slot, {}};
                    for (Json k = tl->child; k; k = k->next)
                        if (cJSON_IsObject(k)) timeline.keys.push_back({number(k, "time", 0.f), text(k, "name")});
                    sortKeys(timeline.keys);
                    if (!timeline.keys.empty()) anim.attachmentTimelines().push_back(std::move(timeline));
                } else if (kind == "color" || kind == "rgba") {
                    Animation::ColorTimeline timeline{slot, {}};
                    for (Json k = tl->child; k; k = k->next)
                        if (cJSON_IsObject(k))
                            timeline.keys.push_back({number(k, "time", 0.f), color(text(k, "color")), readCurve(k)});
                    sortKeys(timeline.keys);
                    if (!timeline.keys.empty()) anim.colorTimelines().push_back(std::move(timeline));
                }
            }
        }
        Json events = child(an, "events");
        for (Json k = cJSON_IsArray(events) ? events->child : nullptr; k; k = k->next) {
            if (!cJSON_IsObject(k)) continue;
            std::string name = text(k, "name");
            int event = data->findEvent(name);
            if (event < 0) {
                m_warnings.push_back("animation \"" + anim.getName() + "\" fires an unknown event \"" + name + "\"");
                continue;
            }
            // A key overrides the event's own values one by one: where the event's int is 5, a key
            // giving only "float" still carries 5.
            const EventData& defaults = data->getEvents()[static_cast<std::size_t>(event)];
            anim.events().push_back({number(k, "time", 0.f), event, integer(k, "int", defaults.intValue),
                                     number(k, "float", defaults.floatValue), text(k, "string", defaults.stringValue)});
        }
        sortKeys(anim.events());
        data->addAnimation(std::move(anim));
    }
    data->resolveSetupAttachments();
    return data;
}

}  // namespace skeleton
