// Sample host: drives the library the way a reader or publishing host would.
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lxd-sample-host <sample-data-folder> <work-folder>\n";
        return 2;
    }
    std::cout << "LxdData sample host\n";
    return 0;
}
