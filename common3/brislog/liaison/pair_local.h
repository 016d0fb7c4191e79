#pragma once
// Who is at the other end of a loopback connection. Loopback ports are shared by every user of the
// machine, so the viewer hears only its own user's programs.

#include <sys/types.h>

#include <optional>

namespace common3 {

// The owner of the sender's socket, read from the kernel's socket table; nothing when it cannot be known.
// A sender that has already closed its end can still be known: the kernel keeps the owner of a closing
// socket for a short while, on the kernels that report it (see proprietaire_des_orphelins_connu).
std::optional<uid_t> uid_du_pair(int fd);

// Whether this kernel reports the owner of a socket that its process has closed. Older kernels show root
// for such sockets, which then tells nothing when the viewer itself runs as root.
bool proprietaire_des_orphelins_connu();

}  // namespace common3
