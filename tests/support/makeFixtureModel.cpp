// make_fixture_model OUTPUT.yml
//
// Writes the 50-person training folder of fixtureFaces into a temporary
// folder and trains on it the Fisherfaces model that the controller tests
// load (fixtureFaces::writeModel). The tests make the same model themselves
// at run time; this writes one to look at or to try by hand.
#include <iostream>

#include "fixtureFaces.h"
#include "testFolders.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fixture_model OUTPUT.yml" << std::endl;
        return 2;
    }
    try {
        ScopedTempDir tmp("fixture_faces");
        fixtureFaces::writeFolder(tmp.path(), fixtureFaces::kPersons);
        fixtureFaces::writeModel(tmp.path(), argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make_fixture_model: " << e.what() << std::endl;
        return 1;
    }
    std::cout << "make_fixture_model: wrote " << argv[1] << std::endl;
    return 0;
}
