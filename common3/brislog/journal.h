#pragma once
// Kept at its former place for callers outside this package.

#include "brislog/envoi/journal.h"
