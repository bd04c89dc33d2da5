// Stands in for the desktop micro-client: it leaves a note in its working directory saying that it
// ran and with how many arguments, and ends.
#include <fstream>

int main(int argc, char**) {
  std::ofstream("micro_client_ran.txt") << "arguments " << argc - 1 << "\n";
  return 0;
}
