layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vCorner = aCorner;
    vColour = aColour;
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aCentreSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
