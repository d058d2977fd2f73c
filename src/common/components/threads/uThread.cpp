/*
 * Defines the work base's virtual destructor out of line, so destroying a work object through a
 * TThreadWork pointer runs the derived destructor.
 */
#include "uThread.h"

TThreadWork::~TThreadWork() = default;
