// Bookkeeping of open handles.
#include "handle_registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace xbase_internal {
namespace {

using FileKey = std::pair<dev_t, ino_t>;

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

std::map<FileKey, DataShared*>& Files() {
    static std::map<FileKey, DataShared*> files;
    return files;
}

FileKey KeyOf(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    return {st.st_dev, st.st_ino};
}

void Attach(DATA4* d) {
    FileKey key = KeyOf(d->fd);
    DataShared*& s = Files()[key];
    if (!s) {
        s = new DataShared;
        s->dev = key.first;
        s->ino = key.second;
    }
    s->handles.push_back(d);
    d->shared = s;
}

void Detach(DATA4* d) {
    DataShared* s = d->shared;
    if (!s) return;
    std::erase(s->handles, d);
    if (s->handles.empty()) {
        Files().erase({s->dev, s->ino});
        delete s;
    }
    d->shared = nullptr;
}

} // namespace

void RegisterHandle(DATA4* d) {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Attach(d);
    if (d->c4 && d->c4->state) d->c4->state->open.push_back(d);
}

void UnregisterHandle(DATA4* d) {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Detach(d);
    if (d->c4 && d->c4->state) std::erase(d->c4->state->open, d);
}

void RekeyHandle(DATA4* d) {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Detach(d);
    Attach(d);
}

bool ContextHasFile(const CODE4* c4, int fd) {
    if (!c4 || !c4->state) return false;
    FileKey key = KeyOf(fd);
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return std::any_of(c4->state->open.begin(), c4->state->open.end(), [&](const DATA4* d) {
        return d->shared && d->shared->dev == key.first && d->shared->ino == key.second;
    });
}

} // namespace xbase_internal
