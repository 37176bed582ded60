// The core's records and the helpers shared by its files.

#include <cstdio>

#include "platform/core.h"

namespace platform {

namespace {

Presenter* currentPresenter = nullptr;

template <typename T>
std::vector<std::unique_ptr<T>>& arena() {
    static std::vector<std::unique_ptr<T>> records;
    return records;
}

}  // namespace

void setPresenter(Presenter* presenter) { currentPresenter = presenter; }
Presenter* presenter() { return currentPresenter; }

namespace core {

State& state() {
    static State data;
    return data;
}

WindowRecord* newWindow() {
    arena<WindowRecord>().push_back(std::make_unique<WindowRecord>());
    WindowRecord* window = arena<WindowRecord>().back().get();
    state().windows.push_back(window);
    return window;
}

MenuRecord* newMenu() {
    arena<MenuRecord>().push_back(std::make_unique<MenuRecord>());
    return arena<MenuRecord>().back().get();
}

DeviceContextRecord* newDeviceContext() {
    arena<DeviceContextRecord>().push_back(std::make_unique<DeviceContextRecord>());
    return arena<DeviceContextRecord>().back().get();
}

GdiObjectRecord* newObject(GdiKind kind) {
    arena<GdiObjectRecord>().push_back(std::make_unique<GdiObjectRecord>());
    GdiObjectRecord* object = arena<GdiObjectRecord>().back().get();
    object->kind = kind;
    return object;
}

MemoryRecord* newMemory() {
    arena<MemoryRecord>().push_back(std::make_unique<MemoryRecord>());
    return arena<MemoryRecord>().back().get();
}

DropRecord* newDrop() {
    arena<DropRecord>().push_back(std::make_unique<DropRecord>());
    return arena<DropRecord>().back().get();
}

const ClassRecord* findClass(const std::string& name) {
    for (const ClassRecord& record : state().classes) {
        if (record.name == name) {
            return &record;
        }
    }
    return nullptr;
}

std::int64_t nowMicroseconds() {
    if (presenter() != nullptr) {
        return presenter()->nowMicroseconds();
    }
    return state().clock * 1000;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "windowing layer: %s\n", what.c_str());
    state().failures.push_back(what);
}

int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(rounded);
}

}  // namespace core
}  // namespace platform
