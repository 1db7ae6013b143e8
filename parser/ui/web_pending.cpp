// Stand-ins for the web-application and widget readers, which are not written yet.
#include "parser/parser.h"

// The catalogue's "not provided yet" message is the honest answer until the
// widget language is read; reporting it keeps such programs from crashing.

std::unique_ptr<Statement> Parser::parseWidget() { பிழை(kNotYetProvided, peek().line); }
