in vec2 vCorner;
out vec4 fragColour;
void main() {
    float d = length(vCorner);
    fragColour = vec4(0.0, 0.0, 0.0, 0.38 * (1.0 - smoothstep(0.45, 1.0, d)));
}
