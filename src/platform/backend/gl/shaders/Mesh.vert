layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in float aGround;
uniform mat4 uViewProjection;
// Few values vary over a triangle, since the software rasteriser works out each one for every
// triangle it draws: the colour is the instance's, the distance comes from the pixel's w.
out vec3 vNormal;
flat out vec4 vColour;
flat out float vTexture;  // the ground texture's layer + 1; 0 for none
out vec2 vGround;         // where the point lies on the ground plane
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    // Rotation times scale: dividing by the squared scale gives the inverse transpose.
    vec3 squared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / max(squared, vec3(1e-8)));
    vColour = aColour;
    vTexture = aGround;
    vec4 world = model * vec4(aPosition, 1.0);
    vGround = world.xz;
    gl_Position = uViewProjection * world;
}
