in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float d = length(vCorner);
    if (d > 1.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - d * d));
}
