#pragma once
// A world nothing will ever draw (a headless run). Work that only feeds pictures (particles, labels that
// follow units on screen) may skip itself there. Nothing that decides the game may ask: results must
// be the same drawn or not. Worlds are drawn unless marked; tests' worlds are.
namespace engine {

class World;

void MarkUnseen(World& world);
bool IsUnseen(const World& world);

} // namespace engine
