/*
 * Gives the base a fresh work signal of its own that no other part holds.
 */
#include "uSignalThread_Block.h"

TSignalThread_Block::TSignalThread_Block(void* aOwnerThread)
    : TSignalThread(aOwnerThread, std::make_shared<TEvent>(false, false)) {}
