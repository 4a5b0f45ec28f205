// SPDX-License-Identifier: MIT
// A device module of another build of the program: its functions must never be called. Built
// with a version tag of its own, and without one, as modules of older builds are.
#include <QtGlobal>

#ifdef STRAY_DEVICE_INTERFACE
extern "C" Q_DECL_EXPORT const char* qomvar_device_interface() {
    return STRAY_DEVICE_INTERFACE;
}
#endif

// A table of nothing: a program that took it would crash at the first device it asks for.
extern "C" Q_DECL_EXPORT const void* qomvar_device_functions() {
    static const void* const table[8] = {};
    return table;
}
