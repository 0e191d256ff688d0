#pragma once
// A member that holds one value while an operation runs and another once it has ended, however it
// ends (an early return or an exception).
namespace lxd {

template <class T> class ValueDuring {
public:
    ValueDuring(T& member, T during, T after) : member_(member), after_(after) { member_ = during; }
    ~ValueDuring() { member_ = after_; }
    ValueDuring(const ValueDuring&) = delete;
    ValueDuring& operator=(const ValueDuring&) = delete;

private:
    T& member_;
    T after_;
};

} // namespace lxd
