#pragma once

#include "engine/core/World.h"
#include "game/framework/ParticleManager.h"

namespace content {

// Registers one short effect per particle type, named after the type, and lists them in the
// particle manager: a white puff (Default), a pop of confetti (ChibiPopParticle), a cloud of
// dust with clods of earth (SmokeParticle), a puff in the shop's own layer (SmokeParticleShop),
// a golden burst (UnlockPlantButton) and green and gold sparks rising off a triangle
// (TrianglePurchase).
void RegisterParticleTemplates(engine::World& world, Velmora::ParticleManager& particles);

}  // namespace content
