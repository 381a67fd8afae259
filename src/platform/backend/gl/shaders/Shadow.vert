layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;
uniform mat4 uViewProjection;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aBlob.x + aCorner.x * aBlob.w, aBlob.y, aBlob.z + aCorner.y * aBlob.w, 1.0);
}
