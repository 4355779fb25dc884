// The game library's translation units live in the area folders; this one keeps the library
// non-empty while an area has no sources yet.
namespace game {
const char* libraryName() { return "thornveil"; }
}  // namespace game
