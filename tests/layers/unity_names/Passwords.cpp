namespace fx {
namespace {

int Project(int level) {
    return level;
}

} // namespace

int Level() {
    return Project(2);
}

} // namespace fx
