// Placeholder of the shared list script; the device pages come with their own task.
"use strict";
