// Built with only the lowest floor's headers in sight: the window layer's header must not be
// found, or a file of platform/ could include it.
#include "ui/application.hpp"
