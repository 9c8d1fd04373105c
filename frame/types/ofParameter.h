#pragma once
#include <string>
#include <utility>

#include "ofEvent.h"

// A named value with a range, for int, float and bool.
//
// The range is advice for the controls that edit the value (a panel slider,
// the arrow keys): the parameter itself never clamps. Loading a settings file
// or assigning in code keeps whatever value it is given.
//
// Assigning (p = v, or set(...)) fires the change event with the new value.
//
// Ownership: a panel control binds to the parameter object it was added with
// (by address). Add a parameter held by value in a long-lived object (the
// controller, a grid) and never move or copy that object afterwards. A copy of
// a parameter takes its name, value and range but not its listeners: the copy
// is a separate value that no control edits.
template <class T>
class ofParameter {
public:
    ofParameter() : value_(), min_(), max_() {}
    ofParameter(const T& v) : value_(v), min_(), max_() {}
    ofParameter(const std::string& name, const T& v) : name_(name), value_(v), min_(), max_() {}
    ofParameter(const std::string& name, const T& v, const T& mn, const T& mx)
        : name_(name), value_(v), min_(mn), max_(mx) {}

    // A copy carries the name, value and range, never the listeners.
    ofParameter(const ofParameter& o) : name_(o.name_), value_(o.value_), min_(o.min_), max_(o.max_) {}
    // Assigning one parameter to another assigns the value only (through
    // set, so the listeners fire); the name and range stay, as the panel
    // and the settings file know the parameter by them.
    ofParameter& operator=(const ofParameter& o) { return set(o.value_); }

    ofParameter& set(const std::string& name, const T& v, const T& mn, const T& mx) {
        name_ = name;
        min_ = mn;
        max_ = mx;
        return set(v);
    }
    ofParameter& set(const std::string& name, const T& v) {
        name_ = name;
        return set(v);
    }
    ofParameter& set(const T& v) {
        value_ = v;
        T copy = value_;
        changed_.notify(copy);
        return *this;
    }

    ofParameter& operator=(const T& v) { return set(v); }
    // Compound assignment goes through set() so listeners see the change.
    template <class U> ofParameter& operator+=(const U& d) { return set(static_cast<T>(value_ + d)); }
    template <class U> ofParameter& operator-=(const U& d) { return set(static_cast<T>(value_ - d)); }
    template <class U> ofParameter& operator*=(const U& d) { return set(static_cast<T>(value_ * d)); }
    template <class U> ofParameter& operator/=(const U& d) { return set(static_cast<T>(value_ / d)); }
    ofParameter& operator++() { return set(static_cast<T>(value_ + 1)); }
    ofParameter& operator--() { return set(static_cast<T>(value_ - 1)); }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setMin(const T& mn) { min_ = mn; }
    const T& getMin() const { return min_; }
    void setMax(const T& mx) { max_ = mx; }
    const T& getMax() const { return max_; }

    // Change listeners: called with the new value after every assignment.
    int addListener(std::function<void(T&)> fn, int priority = OF_EVENT_ORDER_AFTER_APP) {
        return changed_.addVoid(std::move(fn), priority);
    }
    void removeListener(int id) { changed_.remove(id); }
    ofEvent<T>& changedEvent() { return changed_; }

private:
    std::string name_;
    T value_;
    T min_;
    T max_;
    ofEvent<T> changed_;
};
