/*
 * Both constructors move their by-value material in; the mesh one leaves `primitive` at Box.
 */
#include "platform/render/MeshRenderer.h"

MeshRenderer::MeshRenderer(PrimitiveType shape, Material material) : primitive(shape), material_(std::move(material)) {}

MeshRenderer::MeshRenderer(std::string mesh, Material material)
    : meshName(std::move(mesh)), material_(std::move(material)) {}
