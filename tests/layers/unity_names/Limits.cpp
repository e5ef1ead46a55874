// A constant at namespace scope is local to its file, as in an anonymous namespace.
namespace fx {

constexpr int D = 1;

int Limit() {
    return D;
}

} // namespace fx
