// vShape: x the corner radius (< 0: textured), yz where the pixel lies in its rect (0 to 1).
in vec2 vUv;
in vec4 vColour;
in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    if (vShape.x < 0.0) {
        fragColour = texture(uTexture, vUv) * vColour;
        return;
    }
    float r = vShape.x;
    vec2 q = abs(vShape.yz - 0.5) - (0.5 - r);
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float edge = max(fwidth(dist), 1e-4);
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(-edge, edge, dist)));
}
