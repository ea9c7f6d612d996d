#include "Quelin4Main.h"

int main(int argc, char** argv) {
  return quelin4::RunQuelin4(argc, argv);
}
