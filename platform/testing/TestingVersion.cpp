// The harness grows with the engine; this unit keeps the library well-formed on its own.
namespace engine::testing {
int harnessVersion() { return 1; }
}  // namespace engine::testing
