#pragma once
// Everything of the root package.
#include "context.h"
#include "errors.h"
#include "options.h"
#include "pairing_numbers.h"
#include "text.h"
#include "tournament.h"
