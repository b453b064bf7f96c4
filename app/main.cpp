#include "Entry.h"

int main(int argc, char** argv)
{
    // argv is UTF-8 already on this platform.
    return runDemoProgram(argc, argv);
}
