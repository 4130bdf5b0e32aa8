/*
 * Passes the command line to runApp and returns its result.
 */
#include "engine/app/App.h"

int main(int argc, char** argv) { return zv::runApp(argc, argv); }
