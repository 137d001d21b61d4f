#include "platform/unicode.hpp"
