#include <cstdio>

int main() {
    std::puts("limaris: the quiz engine is built; the main window does not exist yet.");
    return 0;
}
