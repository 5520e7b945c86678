/*
 * Registers the compiled-in pictures once, however often it is called.
 */
#include "window_resources.h"

#include <QtGlobal>

void EnsureWindowResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(kelmora);
        return true;
    }();
    Q_UNUSED(registered);
}
