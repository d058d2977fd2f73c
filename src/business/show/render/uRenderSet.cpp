/*
 * Routes the render queue's calls to a pool of aThreadsCount threads, which takes ownership of
 * each added request.
 */
#include "uRenderSet.h"

#include "business/show/render/uRenderWork.h"

TRenderSet::TRenderSet(int aThreadsCount) : FPool(aThreadsCount) {}

void TRenderSet::AddRequest(std::unique_ptr<TRenderWork> Request) {
  FPool.AddRequest(std::move(Request));
}

void TRenderSet::FreeRequest(TRenderWork* Request) {
  FPool.FreeRequest(Request);
}
