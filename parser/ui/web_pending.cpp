// Stand-in for the web-application reader, which is not written yet.
#include "parser/parser.h"

// The catalogue's "not provided yet" message is the honest answer until the
// widget language is read; reporting it keeps such programs from crashing.

std::unique_ptr<Statement> Parser::parseWebApp() { பிழை(kNotYetProvided, peek().line); }
