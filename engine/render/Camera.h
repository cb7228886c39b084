#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {

// What a camera does to its viewport before drawing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the world from its object's placement: the camera looks along its transform's +z
// with +y up (left-handed, like the rest of the engine); the object's scale is ignored.
//
// Coordinate spaces:
// - screen: pixels of the whole screen (Screen::width() x Screen::height()), origin at the
//   BOTTOM-LEFT corner, y up; z is the depth in world units in front of the camera;
// - viewport: 0..1 across this camera's `rect`, origin bottom-left, z the same depth;
// - camera: the camera's own frame, +z forward (worldToCameraMatrix() maps world to it).
class Camera : public Behaviour {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, in degrees (perspective)
    float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalized part of the screen drawn into
    int cullingMask = LayerMask::Everything;
    // Meshes with a plain look (Mesh::SetLowDetail) show it through this camera: one that
    // always sees them small, such as a game's overview of its whole play field.
    bool lowDetailLooks = false;
    float depth = 0.0f;  // cameras draw in increasing depth order
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The enabled camera tagged "MainCamera" (first enabled first), else the first enabled
    // camera, else nullptr.
    static Camera* main();
    // Enabled cameras sorted by depth; equal depths keep the order they were enabled in.
    static std::vector<Camera*> allCameras();
    // The same into `out`, reusing its memory (drawing asks every frame).
    static void GetAllCameras(std::vector<Camera*>& out);

    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Width over height of the pixel rect (1 when it is empty).
    float aspect() const;

    // Camera space to clip space, depth mapped to [-1, 1] between the clip planes.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // projectionMatrix() * worldToCameraMatrix().
    Matrix4x4 viewProjectionMatrix() const;

    // Rays start on the near plane; perspective rays spread from the eye, orthographic ones run
    // along the view direction.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The z of the argument is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Half extents of the view at depth 1 (perspective) or absolute (orthographic).
    Vector2 HalfExtents() const;
    // Camera-space point for a viewport point at its depth.
    Vector3 ViewportToCameraPoint(Vector3 viewport) const;
};

}  // namespace engine
