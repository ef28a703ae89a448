// Whether standard output is a terminal that takes a line rewritten in place (a carriage return and "erase to the end of the line").
#pragma once

bool StandardOutputIsTerminal();
