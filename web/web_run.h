// The batch program in the module, for a user's CSV and for tables: RunCalc
// on the page's arguments, the file named after --csv read from the page,
// and standard output, standard error and the --svg file handed to the page
// as they are written (the imports of web_run.cpp). The module is built
// without exceptions, so a failure ends the program: the page makes a new
// instance of the module for each run.
#pragma once

#include <string_view>

// RunBatch: the exit status of kestrova-calc on the NUL-separated UTF-8
// arguments of `request`; a failure does not return (EndWithFailure).
int RunBatch(std::string_view request);
