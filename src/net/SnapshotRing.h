#pragma once
// The received-state history of a replicated object: SIZE snapshots in a
// ring, the current one, the oldest one and how many hold data. Each update a
// client reads starts a new current snapshot as a copy of the last one, so
// the fields an update leaves out keep their values.
namespace kelv::sarn::io {

// Moves the ring on for one received update; a reset empties it first.
// Answers the snapshot the new current one is copied from, or SIZE when the
// ring was empty and the current one starts afresh.
template <class Index>
Index advanceSnapshotRing(Index& current, Index& oldest, Index& count, Index size, bool reset)
{
    if (reset)
        count = 0;
    if (count == 0) {
        current = oldest = 0;
        count = 1;
        return size;
    }
    if (count == size) {
        oldest = (oldest + 1) % size;
        --count;
    }
    const Index previous = current;
    current = (current + 1) % size;
    ++count;
    return previous;
}

} // namespace kelv::sarn::io
