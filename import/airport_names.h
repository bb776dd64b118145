// The two names of a description made from an airport's data: the
// approach facility after the airport's city, the airport after its own
// name without the city and the words every airport's name has. Each is
// one word of at most kMaxNameLength characters without a double quote,
// as the description holds names.
#ifndef NORVANE_IMPORT_AIRPORT_NAMES_H_
#define NORVANE_IMPORT_AIRPORT_NAMES_H_

#include <string>

#include "text/status.h"

namespace norvane {

struct MadeName {
  std::string name;
  // What was done to fit the rule, for the summary to say.
  bool shortened = false;    // words or characters left off at the end
  bool quotes_left = false;  // double quotes left out
  bool from_city = false;    // the airport's name held nothing but the city
                             // and common words, so the city's words stand
  bool empty = false;        // nothing to make a name from
};

// "Chicago/Prospect Heights/Wheeling" gives Chicago, "Los Angeles"
// LosAngeles.
MadeName approach_name_from(const std::string& municipality);

// "Chicago O'Hare International Airport" in Chicago gives O'Hare.
MadeName airport_name_from(const std::string& name, const std::string& municipality);

// Whether a name given on the command line is one the description holds;
// when it is not, what is wrong with it ("is not one word").
Status check_name(const std::string& name);

}  // namespace norvane

#endif  // NORVANE_IMPORT_AIRPORT_NAMES_H_
