#pragma once

// Owners for GLib/GObject references and a typed signal connection.

#include <glib-object.h>

#include <utility>

namespace morquil::platform::gtk {

template <typename T>
class GObjectPtr {
public:
    GObjectPtr() = default;

    // Takes the reference a *_new call returned; a floating one is sunk.
    static GObjectPtr adopt(T* object) {
        GObjectPtr p;
        p.object_ = object;
        if (object && g_object_is_floating(object)) g_object_ref_sink(object);
        return p;
    }
    // Adds a reference to a borrowed pointer.
    static GObjectPtr retain(T* object) {
        GObjectPtr p;
        p.object_ = object;
        if (object) g_object_ref(object);
        return p;
    }

    GObjectPtr(const GObjectPtr& other) : object_(other.object_) {
        if (object_) g_object_ref(object_);
    }
    GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GObjectPtr& operator=(GObjectPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~GObjectPtr() {
        if (object_) g_object_unref(object_);
    }

    [[nodiscard]] T* get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// A reference-counted boxed value (ref/unref functions of its own).
template <typename T, T* (*Ref)(T*), void (*Unref)(T*)>
class BoxedRef {
public:
    BoxedRef() = default;
    static BoxedRef retain(T* value) {
        BoxedRef r;
        r.value_ = value ? Ref(value) : nullptr;
        return r;
    }
    BoxedRef(const BoxedRef& other) : value_(other.value_ ? Ref(other.value_) : nullptr) {}
    BoxedRef(BoxedRef&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    BoxedRef& operator=(BoxedRef other) noexcept {
        std::swap(value_, other.value_);
        return *this;
    }
    ~BoxedRef() {
        if (value_) Unref(value_);
    }
    [[nodiscard]] T* get() const noexcept { return value_; }

private:
    T* value_ = nullptr;
};

// g_free on scope exit.
class GCharPtr {
public:
    explicit GCharPtr(gchar* text) : text_(text) {}
    GCharPtr(const GCharPtr&) = delete;
    GCharPtr& operator=(const GCharPtr&) = delete;
    ~GCharPtr() { g_free(text_); }
    [[nodiscard]] const gchar* get() const noexcept { return text_; }

private:
    gchar* text_;
};

namespace detail {
template <typename F>
struct Member;
template <typename R, typename C, typename... A>
struct Member<R (C::*)(A...)> {
    using Owner = C;
    template <R (C::*Method)(A...)>
    static R call(A... args, gpointer data) {
        return (static_cast<C*>(data)->*Method)(args...);
    }
};
}  // namespace detail

// Connects a member function; its parameters must be the signal's, and the user data is the owner,
// checked by the compiler instead of cast in every callback.
template <auto Method>
gulong connect(gpointer instance, const char* signal, typename detail::Member<decltype(Method)>::Owner* owner) {
    return g_signal_connect(instance, signal,
                            G_CALLBACK((&detail::Member<decltype(Method)>::template call<Method>)), owner);
}

}  // namespace morquil::platform::gtk
