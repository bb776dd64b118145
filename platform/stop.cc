/*
 * Ends the run by throwing the text, moved into a Stop.
 */
#include "platform/stop.h"

void stop(std::string text) { throw Stop{std::move(text)}; }
