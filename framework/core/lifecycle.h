#pragma once
// The interfaces by which registered objects opt into the core's lifecycle steps.
// Interfaces inherit virtually so an object reached through two paths stays one target for casts.

#include "platform/core/object.h"

namespace Quorvel {

class IAwake {
public:
    virtual ~IAwake() = default;
    virtual void OnAwake() = 0;
};

class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void OnInitialization() = 0;
};

/// Marker: a lookup by type that finds nothing creates one.
class ICreateOnRequest {
public:
    virtual ~ICreateOnRequest() = default;
};

/// Marker: stays registered when a scene ends.
class IGlobal {
public:
    virtual ~IGlobal() = default;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class IGameModule : public virtual IGlobal {
public:
    /// The interface (or class) this module is filed under; one module per interface.
    virtual platform::Type ServiceInterface() const = 0;
};

/// A placeholder module that hands its listeners to the module replacing it.
class IEventsHandler {
public:
    virtual ~IEventsHandler() = default;
    virtual void CloneEventsTo(IGameModule& module) = 0;
};

/// Marker for persisted and configuration records.
class IData {
public:
    virtual ~IData() = default;
};

/// A data asset that brings its module in when registered.
class IDataModule {
public:
    virtual ~IDataModule() = default;
    virtual void Instantiate() = 0;
};

}  // namespace Quorvel
