in vec3 vNormal;
flat in vec4 vColour;
flat in float vTexture;
in vec2 vGround;
uniform vec3 uSun;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform mediump sampler2DArray uGround;
out vec4 fragColour;
const float kGroundTile = 8.0;  // world units one ground texture spans before it repeats
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 base = vColour.rgb;
    // A level face of a textured surface takes its ground texture, mid grey leaving the colour as
    // it is; the sides of the same shape stay plain.
    if (vTexture > 0.5) {
        vec3 texel = texture(uGround, vec3(vGround / kGroundTile, vTexture - 1.0)).rgb;
        base *= mix(vec3(1.0), 2.0 * texel, smoothstep(0.7, 0.95, n.y));
    }
    vec3 lit = base * (0.42 + 0.18 * sky + 0.55 * sun);
    float distance = 1.0 / gl_FragCoord.w;  // along the view, as the vertex's clip w
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), vColour.a);
}
