/*
 * Holds the installed navigator in one file-local pointer; current() aborts with a line on stderr
 * while none is installed.
 */
#include "screens/Navigator.h"

#include <cstdlib>
#include <iostream>

namespace {

Navigator* installed = nullptr;

}  // namespace

Navigator& Navigator::current() {
    if (installed == nullptr) {
        std::cerr << "a screen switch needs a navigator: install the program's ScreenNavigator first "
                     "(AppDelegate does at launch, a test in its fixture)\n";
        std::abort();
    }
    return *installed;
}

void Navigator::install(Navigator* navigator) { installed = navigator; }
