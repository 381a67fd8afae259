layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec3 aShape;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColour;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColour = aColour;
    vShape = aShape;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
