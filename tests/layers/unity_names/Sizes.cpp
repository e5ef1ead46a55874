namespace fx {

constexpr int D = 2;

int Size() {
    return D;
}

} // namespace fx
