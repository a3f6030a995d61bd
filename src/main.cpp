#include <cstdio>

int main() {
  std::puts("crunchlet: under construction");
  return 0;
}
