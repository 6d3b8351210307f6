#pragma once
// The main camera's orthographic view in world units, for placing things at the display's edges.
// Created on request through the service locator: GameServiceLocator::Get<DataScreen>().

#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel {

class DataScreen : public platform::Object, public ICreateOnRequest, public IAwake {
public:
    DataScreen();

    /// Reads the display and the main camera again; without a main camera nothing changes.
    void Initialize();
    void OnAwake() override { Initialize(); }

    /// Uniform between xMin + offset and xMax - offset.
    float GetRandomX(float offset) const;
    /// Uniform between yMin + offset and yMax - offset.
    float GetRandomY(float offset) const;

    float aspect() const { return _aspect; }
    void setAspect(float v) { _aspect = v; }
    float xMax() const { return _xMax; }
    void setXMax(float v) { _xMax = v; }
    float xMin() const { return _xMin; }
    void setXMin(float v) { _xMin = v; }
    float yMax() const { return _yMax; }
    void setYMax(float v) { _yMax = v; }
    float yMin() const { return _yMin; }
    void setYMin(float v) { _yMin = v; }
    float width() const { return _width; }
    void setWidth(float v) { _width = v; }
    float height() const { return _height; }
    void setHeight(float v) { _height = v; }
    float halfWidth() const { return _halfWidth; }
    void setHalfWidth(float v) { _halfWidth = v; }
    float halfHeight() const { return _halfHeight; }
    void setHalfHeight(float v) { _halfHeight = v; }

private:
    float _aspect = 0, _xMax = 0, _xMin = 0, _yMax = 0, _yMin = 0;
    float _width = 0, _height = 0, _halfWidth = 0, _halfHeight = 0;
};

}  // namespace Quorvel
