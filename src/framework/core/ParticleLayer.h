#pragma once

// What the mouse pointer needs of its particle trail, so the pointer can keep one without knowing particles.
class TParticleLayer
{
public:
    virtual ~TParticleLayer() = default;
    virtual void Manage() = 0;
    virtual void Draw() = 0;
    virtual void DrawMask() = 0;
    virtual void Clear() = 0;
};
