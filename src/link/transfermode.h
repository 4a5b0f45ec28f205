#pragma once
// TransferMode, shared by the main window, the organiser link and the dialler: while it is not
// LinkIdle every command of the main window does nothing.

namespace qomvar {

inline constexpr int LinkIdle = 0;
inline constexpr int LinkReceive = 1;
inline constexpr int LinkSendAll = 2;
inline constexpr int LinkSendSelected = 3;
// 5 while the dialling window is open (the dialler's own value).

}  // namespace qomvar
